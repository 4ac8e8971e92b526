#!/usr/bin/env bash
# Installs what Velmora needs from Debian 12 and the pinned icon font. Safe to
# run again: packages already present are not fetched twice.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 libicu-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-5compat-dev qt6-shadertools-dev libqt6opengl6-dev qt6-svg-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes qml6-module-qtquick-window qml6-module-qtquick-templates
  qml6-module-qtqml-workerscript qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest qml6-module-qtquick-dialogs
  qml6-module-qt-labs-settings qt6-qpa-plugins libqt6dbus6
  xvfb xauth x11-utils libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils
  dbus dbus-x11
  libpam0g-dev nanopb libnanopb-dev protobuf-compiler python3-protobuf
  fonts-manrope fonts-noto-color-emoji fonts-urw-base35 fonts-dejavu-core
  fonts-liberation2 fonts-noto-core fonts-material-design-icons-iconfont
  fonts-comfortaa fonts-cantarell fonts-texgyre
  fonts-lato fonts-adf-gillius fonts-adf-baskervald fonts-adf-ikarius
  imagemagick
  clang libclang-rt-14-dev lld
)

# npm comes with Node.js where that is installed; otherwise Debian's npm.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "setup: installing ${#missing[@]} Debian packages"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The icon font (pinned in theme/icons/package-lock.json), kept out of git.
if [ ! -f theme/icons/node_modules/@phosphor-icons/web/src/regular/Phosphor.ttf ]; then
  npm ci --prefix theme/icons --no-audit --no-fund --silent
fi
