#pragma once

// Real file systems for failure tests that must also run as root (as CI does):
// root writes read-only folders and reads unreadable files, so a permission bit
// alone proves nothing there. A mounted tmpfs is read-only or full for root too.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

// A tmpfs of `size_bytes` mounted on a fresh temporary folder for the life of
// the object, read-only or not; unmounted (detached, even when busy) in the
// destructor. Without the right to mount (not root), available() is false and
// reason() says why, for the test's QSKIP.
class ScopedTmpfs {
  public:
    enum class Access { ReadWrite, ReadOnly };

    explicit ScopedTmpfs(qint64 size_bytes, Access access = Access::ReadWrite) {
        if (!dir_.isValid()) {
            reason_ = QStringLiteral("no temporary folder: ") + dir_.errorString();
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(size_bytes) + ",mode=0700";
        if (::mount("halvedon-test", path_bytes().constData(), "tmpfs", flags(access),
                    options.constData()) != 0) {
            reason_ = failure(QStringLiteral("mounting a tmpfs"));
            return;
        }
        mounted_ = true;
    }
    ~ScopedTmpfs() {
        if (mounted_)
            ::umount2(path_bytes().constData(), MNT_DETACH);
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool available() const { return mounted_; }
    const QString& reason() const { return reason_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Turns the mounted file system read-only or writable again: fixtures are
    // written first, then the folder is made read-only.
    bool set_access(Access access) {
        if (!mounted_)
            return false;
        return ::mount(nullptr, path_bytes().constData(), nullptr, MS_REMOUNT | flags(access),
                       nullptr) == 0;
    }

  private:
    static unsigned long flags(Access access) {
        return MS_NOSUID | MS_NODEV | (access == Access::ReadOnly ? MS_RDONLY : 0);
    }
    QByteArray path_bytes() const { return QFile::encodeName(dir_.path()); }
    static QString failure(const QString& what) {
        const int error = errno;
        QString why = what + QStringLiteral(" failed: ") + QString::fromLocal8Bit(strerror(error));
        if (error == EPERM && ::geteuid() != 0)
            why += QStringLiteral(" (it needs root)");
        return why;
    }

    QTemporaryDir dir_;
    QString reason_;
    bool mounted_ = false;
};

// While it lives, the calling thread's file permission checks bind root as
// they bind anyone: the capabilities that let root read, write and search
// past permission bits are lowered from the effective set, and raised again
// in the destructor. Calls that check the real user (access(), and with it
// QFileInfo::isReadable/isWritable) are not affected: use a read-only mount
// for those. A user without the capabilities is bound anyway, so available()
// is true for them; false only when a privileged user cannot lower them.
class ScopedPermissionChecks {
  public:
    ScopedPermissionChecks() {
        if (!read(saved_)) {
            reason_ = QStringLiteral("reading the capabilities failed");
            return;
        }
        Caps lowered = saved_;
        lowered.data[0].effective &= ~overrides;
        if (::syscall(SYS_capset, &header(), lowered.data) != 0) {
            reason_ = QStringLiteral("lowering the capabilities failed: ") +
                      QString::fromLocal8Bit(strerror(errno));
            return;
        }
        active_ = true;
    }
    ~ScopedPermissionChecks() {
        if (active_)
            ::syscall(SYS_capset, &header(), saved_.data);
    }
    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

    bool available() const { return active_; }
    const QString& reason() const { return reason_; }

  private:
    struct Caps {
        __user_cap_data_struct data[2];
    };
    static constexpr quint32 overrides =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    static __user_cap_header_struct& header() {
        static __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
        return h;
    }
    static bool read(Caps& caps) { return ::syscall(SYS_capget, &header(), caps.data) == 0; }

    Caps saved_{};
    QString reason_;
    bool active_ = false;
};
