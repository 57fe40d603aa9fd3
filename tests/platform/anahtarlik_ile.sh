#!/bin/sh
# Runs a test program against a real secret service: a private D-Bus session
# with gnome-keyring unlocked by a throw-away password. Exit code 77 (skipped)
# when either program is missing.
command -v dbus-run-session >/dev/null 2>&1 || { echo "dbus-run-session yok: atlandı"; exit 77; }
command -v gnome-keyring-daemon >/dev/null 2>&1 || { echo "gnome-keyring-daemon yok: atlandı"; exit 77; }
anahtarlik_dizini=$(mktemp -d)
trap 'rm -rf "$anahtarlik_dizini"' EXIT
export HOME="$anahtarlik_dizini" XDG_DATA_HOME="$anahtarlik_dizini/veri" XDG_RUNTIME_DIR="$anahtarlik_dizini/calisma"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c 'printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; "$@"' sh "$@"
