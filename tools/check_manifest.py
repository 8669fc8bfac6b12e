#!/usr/bin/env python3
"""Reads the application manifest out of a built Ledgerpad.exe (resource type
RT_MANIFEST in the PE resource section) and checks that it asks for
per-monitor dpi awareness and for Common Controls 6, and carries the
program's version. Names whatever is missing; exit status 1 then.

usage: check_manifest.py <program.exe> [<version.txt>]
       check_manifest.py --self-test
"""
import re
import struct
import sys

RT_MANIFEST = 24


class PeError(Exception):
    pass


def sections(data):
    if data[:2] != b'MZ':
        raise PeError('not a program (no MZ header)')
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise PeError('not a PE program')
    count, optional_size = struct.unpack_from('<H', data, pe + 6)[0], struct.unpack_from('<H', data, pe + 20)[0]
    table = pe + 24 + optional_size
    for i in range(count):
        name, vsize, vaddr, rsize, raddr = struct.unpack_from('<8sIIII', data, table + 40 * i)
        yield name.rstrip(b'\0'), vaddr, max(vsize, rsize), raddr


def resource_entries(data, base, offset):
    """(id or name, is_directory, offset inside .rsrc) of one directory."""
    named, numbered = struct.unpack_from('<HH', data, base + offset + 12)
    for i in range(named + numbered):
        name, target = struct.unpack_from('<II', data, base + offset + 16 + 8 * i)
        yield (None if name & 0x80000000 else name), bool(target & 0x80000000), target & 0x7FFFFFFF


def manifests(data):
    rsrc = [s for s in sections(data) if s[0] == b'.rsrc']
    if not rsrc:
        raise PeError('no resource section')
    _, vaddr, _, raddr = rsrc[0]
    found = []
    for kind, is_dir, types in resource_entries(data, raddr, 0):
        if kind != RT_MANIFEST or not is_dir:
            continue
        for _, is_dir2, names in resource_entries(data, raddr, types):
            languages = resource_entries(data, raddr, names) if is_dir2 else [(None, False, names)]
            for _, _, leaf in languages:
                rva, size = struct.unpack_from('<II', data, raddr + leaf)
                start = raddr + rva - vaddr
                found.append(data[start:start + size].decode('utf-8', 'replace'))
    return found


def missing(manifest, version=None):
    wanted = [
        ('per-monitor v2 dpi awareness (dpiAwareness PerMonitorV2, PerMonitor)',
         r'<dpiAwareness[^>]*>\s*PerMonitorV2\s*,\s*PerMonitor\s*</dpiAwareness>'),
        ('per-monitor dpi awareness for older systems (dpiAware true/pm)', r'<dpiAware[^>]*>\s*true/pm\s*</dpiAware>'),
        ('the Common Controls 6 dependency',
         r'<dependentAssembly>\s*<assemblyIdentity[^>]*name="Microsoft\.Windows\.Common-Controls"[^>]*'
         r'version="6\.0\.0\.0"'),
    ]
    if version:
        wanted.append(('the program version %s.0' % version,
                       r'<assemblyIdentity[^>]*name="TallwoodWorks\.Ledgerpad"[^>]*version="%s\.0"' % re.escape(version)))
    return [what for what, pattern in wanted if not re.search(pattern, manifest)]


def self_test():
    good = ('<assemblyIdentity type="win32" name="TallwoodWorks.Ledgerpad" version="4.12.0.0"/>'
            '<dependency><dependentAssembly><assemblyIdentity type="win32" '
            'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"/></dependentAssembly></dependency>'
            '<dpiAwareness xmlns="x">PerMonitorV2, PerMonitor</dpiAwareness><dpiAware xmlns="y">true/pm</dpiAware>')
    assert missing(good, '4.12.0') == [], missing(good, '4.12.0')
    cases = [
        (good.replace('PerMonitorV2, ', ''), 'per-monitor v2'),
        (good.replace('true/pm', 'true'), 'older systems'),
        (good.replace('6.0.0.0', '5.82.0.0'), 'Common Controls 6'),
        (good.replace('4.12.0.0', '1.0.0.0'), 'version 4.12.0'),
    ]
    for manifest, named in cases:
        result = missing(manifest, '4.12.0')
        assert len(result) == 1 and named in result[0], (named, result)
    try:
        manifests(b'not a program')
        raise AssertionError('a file without MZ was read')
    except PeError:
        pass
    print('check_manifest self-test passed')


def main(argv):
    if argv[1:] == ['--self-test']:
        self_test()
        return 0
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    data = open(argv[1], 'rb').read()
    version = open(argv[2]).read().strip() if len(argv) == 3 else None
    try:
        found = manifests(data)
    except PeError as error:
        print('%s: %s' % (argv[1], error), file=sys.stderr)
        return 1
    if not found:
        print('%s: no manifest in the resources' % argv[1], file=sys.stderr)
        return 1
    lacking = missing(found[0], version)
    for what in lacking:
        print('%s: the manifest lacks %s' % (argv[1], what), file=sys.stderr)
    if not lacking:
        print('manifest: per-monitor dpi awareness, Common Controls 6, version %s' % (version or '?'))
    return 1 if lacking else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
