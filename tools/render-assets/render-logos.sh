#!/usr/bin/env bash
# Renders the logo sources (app/assets/logo/*.svg) into the PNG files the application shows.
# Usage: tools/render-assets/render-logos.sh BUILD_DIR
# (render-assets is built there when Qt SVG, qt6-svg-dev, is installed)
set -euo pipefail
here="$(cd "$(dirname "$0")/../../app/assets/logo" && pwd)"
render="${1:?build folder}/bin/render-assets"
# Four times the size they are shown at, so they stay sharp on dense screens.
"$render" png "$here/ic_splash.svg" "$here/ic_splash.png" 480 480
"$render" png "$here/app_icon.svg" "$here/app_icon.png" 256 256
"$render" png "$here/logo_hoz.svg" "$here/logo_hoz.png" 918 192
