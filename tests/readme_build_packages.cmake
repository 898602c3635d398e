# Fails when the README's hand-build package list and the list the scripts
# install (scripts/deps.sh) have drifted apart.
# -DREADME=<README.md> -DDEPS=<scripts/deps.sh>
file(STRINGS ${DEPS} deps_line REGEX "^halvedon_packages_build=\\(")
string(REGEX REPLACE "^halvedon_packages_build=\\((.*)\\)$" "\\1" scripts "${deps_line}")
file(STRINGS ${README} readme_line REGEX "^sudo apt-get install ")
string(REGEX REPLACE "^sudo apt-get install " "" readme "${readme_line}")
separate_arguments(scripts UNIX_COMMAND "${scripts}")
separate_arguments(readme UNIX_COMMAND "${readme}")
list(SORT scripts)
list(SORT readme)
if(NOT scripts OR NOT scripts STREQUAL readme)
  message(FATAL_ERROR "README lists \"${readme}\", scripts/deps.sh installs \"${scripts}\"")
endif()
