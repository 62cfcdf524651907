"""The emulated reference board, as `./dev run` and the machine tests start it."""
