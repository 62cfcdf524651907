"""Drives the emulated board from tests. machine.py is the place to start."""
