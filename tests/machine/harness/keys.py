"""QEMU's names for the keys of a US keyboard."""

ALIASES = {"enter": "ret", "escape": "esc", "del": "delete", "space": "spc", "pageup": "pgup",
           "pagedown": "pgdn"}
PLAIN = dict(zip("`-=[]\\;',./ \n\t", ["grave_accent", "minus", "equal", "bracket_left",
                                       "bracket_right", "backslash", "semicolon", "apostrophe",
                                       "comma", "dot", "slash", "spc", "ret", "tab"]))
SHIFTED = dict(zip('~!@#$%^&*()_+{}|:"<>?', "`1234567890-=[]\\;',./"))


def key_codes(key):
    """The keys to hold for a character ("A", "+") or a name ("f10", "ctrl+f2")."""
    if len(key) > 1:
        names = key.lower().split("+")
        return [ALIASES.get(name) or PLAIN.get(name, name) for name in names]
    if key in SHIFTED or key.isupper():
        return ["shift", *key_codes(SHIFTED.get(key, key.lower()))]
    return [PLAIN.get(key, key)]
