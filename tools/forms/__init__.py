"""The form compiler: source.py reads, form_set.py makes IFR, setup_data.py the built-in data."""
