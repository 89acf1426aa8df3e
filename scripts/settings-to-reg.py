#!/usr/bin/env python3
"""Turns a settings file (registry.ini: "full value name=value" per line, UTF-8) into a .reg file
that `reg import FILE /reg:32` loads into the Windows registry, so that a Windows converter
without VANTREL_REGISTRY reads the same settings as a converter given the file.

Usage: settings-to-reg.py SETTINGS.ini OUT.reg
"""
import sys


def reg_text(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    keys = {}  # key path -> {value name: text}, in file order; the last line of a name wins
    with open(argv[1], encoding='utf-8-sig') as f:
        for line in f.read().splitlines():
            if not line.strip() or line.startswith(';') or '=' not in line:
                continue
            name, value = line.split('=', 1)
            key, _, value_name = name.rpartition('\\')
            if key:
                keys.setdefault(key, {})[value_name] = value
    out = ['Windows Registry Editor Version 5.00', '']
    for key, values in keys.items():
        out.append('[' + key + ']')
        out += [reg_text(n) + '=' + reg_text(v) for n, v in values.items()]
        out.append('')
    # regedit's own format: UTF-16 with a byte-order mark, CR LF line ends.
    with open(argv[2], 'w', encoding='utf-16', newline='\r\n') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main(sys.argv)
