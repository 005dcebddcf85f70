#!/bin/sh
# Runs a command in a desktop session whose accessibility bus is up, as it is
# once a screen reader runs: Qt joins the bus only when it is there, it does
# not start it. Run it under dbus-run-session.
set -e
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null
exec "$@"
