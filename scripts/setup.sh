#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need,
# only those that are missing. A second run costs well under a second.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libwxgtk3.2-dev libcairo2-dev libpango1.0-dev libpugixml-dev
  libpng-dev libjpeg62-turbo-dev libtiff-dev libopenjp2-7-dev libmng-dev libgif-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libdxflib-dev python3-ezdxf libzip-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth poppler-utils locales desktop-file-utils
  libglib2.0-dev libx11-dev breeze-icon-theme
  cups-client
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Tests run conversions under a German locale too, and start the program under German
# and French desktops; generate the locales once when missing.
for loc in de_DE fr_FR; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc}\.utf8$"; then
    if [ -f /etc/locale.gen ]; then
      SUDO=""; [ "$(id -u)" != "0" ] && SUDO="sudo"
      $SUDO sed -i "s/^# *${loc}.UTF-8 UTF-8/${loc}.UTF-8 UTF-8/" /etc/locale.gen
      grep -q "^${loc}.UTF-8 UTF-8" /etc/locale.gen || echo "${loc}.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
      $SUDO locale-gen >/dev/null 2>&1 || true
    fi
  fi
done
