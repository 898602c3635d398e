/*
 * Declares one widget whose public data members take varied forms, mixed with lookalikes such as
 * locals, nested types, a constant and private fields.
 */
#pragma once

// The window_members check must name every member called planted_* below and
// none called allowed_*.

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>

class QLabel;
class QLineEdit;

class PlantedWindow : public QWidget {
    Q_OBJECT
  public:
    explicit PlantedWindow(QWidget* parent = nullptr);
    QLabel* allowed_label() const { return label_; }
    void allowed_inline() {
        int allowed_local = 0;
        ++allowed_local;
    }
    static constexpr int allowed_constant = 3;
    QLineEdit* planted_pointer = nullptr;
    // The parentheses belong to the template argument, so this is a data member, not a method.
    std::function<void(const QString&)> planted_function;
    int planted_braced{0};
    QColor planted_initialised = QColor(1, 2, 3);
    // The first semicolon sits inside the lambda body and does not end the declaration.
    std::function<void()> planted_lambda = [] { return; };
    std::map<QString, int> planted_multi_line;
    struct AllowedParameters {
        int allowed_field = 0;
    };
    enum class AllowedChoice { AllowedA, AllowedB };
    bool operator==(const PlantedWindow&) const = default;

  signals:
    void allowed_signal(int allowed_argument);

  public slots:
    void allowed_slot();

  private:
    QLabel* label_ = nullptr;
    int allowed_private = 0;

  public:
    // Public again, because the latest access label applies.
    int planted_after_private = 0;
};

// Public by default, but outside any widget class.
struct AllowedValue {
    int allowed_value_field = 0;
};
