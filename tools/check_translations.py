#!/usr/bin/env python3
"""Checks that the program's texts go through Qt's translation system.

  check_translations.py ts --lupdate LUPDATE --sources LIST --source-dir DIR
                           --ts FILE [-I DIR ...]
      Runs lupdate over the sources into a fresh .ts and compares it with the
      kept one: no text of the sources may be missing from it, none of its
      entries may have vanished from the sources, every entry is translated
      (no unfinished, vanished or obsolete entries, no empty translation) and
      a translation keeps the source's %1, %2, ... placeholders.

  check_translations.py scan --root SRC [--allowlist FILE] FOLDER...
      Lists string literals in the folders' .cpp and .h files that look like
      words a person reads but are not inside translate(), tr(),
      QT_TRANSLATE_NOOP() or QT_TR_NOOP(). Object names (setObjectName()) are
      never shown. Technical strings (file suffixes, format patterns, words
      the import matches) are either single words in lower case, which are not
      reported, or listed in the allowlist.

Exit status 0 when everything is in order, 1 otherwise.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# ---------------------------------------------------------------- .ts files


def read_ts(path):
    """{(context, source, comment): (type, translation text)}"""
    messages = {}
    root = ET.parse(path).getroot()
    for context in root.iter('context'):
        name = context.findtext('name', default='')
        for message in context.iter('message'):
            source = message.findtext('source', default='')
            comment = message.findtext('comment', default='')
            translation = message.find('translation')
            kind = translation.get('type', '') if translation is not None else 'missing'
            text = (translation.text or '') if translation is not None else ''
            messages[(name, source, comment)] = (kind, text)
    return messages


def placeholders(text):
    return sorted(set(re.findall(r'%L?(\d+)', text)))


def check_ts(args):
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, 'fresh.ts')
        command = [args.lupdate, '-silent', '-locations', 'none', '-no-ui-lines',
                   '-source-language', 'de', '-target-language', 'en']
        for include in args.include or []:
            command += ['-I', include]
        command += ['@' + os.path.abspath(args.sources), '-ts', fresh]
        run = subprocess.run(command, cwd=args.source_dir, capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(fresh):
            print(run.stdout + run.stderr)
            print('lupdate failed')
            return 1
        found = read_ts(fresh)
    kept = read_ts(args.ts)
    problems = []
    for key in sorted(set(found) - set(kept)):
        problems.append('missing from %s: [%s] %r' % (os.path.basename(args.ts), key[0], key[1]))
    for key in sorted(set(kept) - set(found)):
        problems.append('no longer in the sources: [%s] %r' % (key[0], key[1]))
    for key, (kind, text) in sorted(kept.items()):
        if kind in ('unfinished', 'vanished', 'obsolete', 'missing'):
            problems.append('%s: [%s] %r' % (kind, key[0], key[1]))
        elif not text.strip():
            problems.append('empty translation: [%s] %r' % (key[0], key[1]))
        elif placeholders(text) != placeholders(key[1]):
            problems.append('placeholders differ: [%s] %r -> %r' % (key[0], key[1], text))
    for p in problems:
        print(p)
    if problems:
        print('%d problem(s); "cmake --build <build> --target update_translations" brings the '
              '.ts up to date, then translate the new entries.' % len(problems))
        return 1
    print('%d texts found in the sources, all translated in %s'
          % (len(found), os.path.basename(args.ts)))
    return 0

# ------------------------------------------------------------- source scan

# Calls whose string arguments are translated or never shown to a person.
SKIPPED_CALLS = {
    'translate', 'tr', 'QT_TRANSLATE_NOOP', 'QT_TRANSLATE_NOOP3', 'QT_TR_NOOP', 'qtTrId',
    'static_assert', 'Q_ASSERT_X', 'qDebug', 'qInfo', 'qWarning', 'qCritical', 'qFatal',
    'Q_INIT_RESOURCE', 'QT_TRANSLATE_N_NOOP', 'QT_TR_N_NOOP', 'setObjectName',
}

IDENT = re.compile(r'[A-Za-z_][A-Za-z_0-9]*')


def literals(text):
    """(line, literal) for every string literal outside comments, skipped
    calls and preprocessor lines."""
    out = []
    i, n, line = 0, len(text), 1
    depth_stack = []   # paren depths at which a skipped call started
    depth = 0
    pending_skip = False
    at_line_start = True
    while i < n:
        c = text[i]
        if c == '\n':
            line += 1
            at_line_start = True
            i += 1
            continue
        if c in ' \t\r':
            i += 1
            continue
        if at_line_start and c == '#':
            # A preprocessor line (with its continuations).
            while i < n and text[i] != '\n':
                if text[i] == '\\' and i + 1 < n and text[i + 1] == '\n':
                    line += 1
                    i += 1
                i += 1
            continue
        at_line_start = False
        if text.startswith('//', i):
            while i < n and text[i] != '\n':
                i += 1
            continue
        if text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
            line += text.count('\n', i, end)
            i = end
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if m:
            close = ')' + m.group(1) + '"'
            end = text.find(close, i + m.end())
            end = n if end < 0 else end
            value = text[i + m.end():end]
            if not depth_stack:
                out.append((line, value))
            line += text.count('\n', i, end)
            i = end + len(close)
            continue
        if c == '"' or (c in 'uUL' and re.match(r'(?:u8|u|U|L)"', text[i:i + 3])):
            start = text.index('"', i) + 1
            j = start
            while j < n and text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            if not depth_stack:
                out.append((line, text[start:j]))
            i = j + 1
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            continue
        m = IDENT.match(text, i)
        if m:
            pending_skip = m.group(0) in SKIPPED_CALLS
            i = m.end()
            continue
        if c == '(':
            depth += 1
            if pending_skip:
                depth_stack.append(depth)
        elif c == ')':
            if depth_stack and depth_stack[-1] == depth:
                depth_stack.pop()
            depth -= 1
        pending_skip = False
        i += 1
    return out


def unescaped(literal):
    """The literal's text with \\xNN escapes of UTF-8 bytes decoded."""
    def byte(m):
        return bytes([int(m.group(1), 16)]).decode('latin-1')
    raw = re.sub(r'\\x([0-9A-Fa-f]{2})', byte, literal)
    try:
        return raw.encode('latin-1').decode('utf-8')
    except (UnicodeEncodeError, UnicodeDecodeError):
        return literal


def looks_like_text(literal):
    """A literal a person would read: words with a space between them, or a
    word that starts with a capital letter followed by small ones, or a word
    with a letter beyond ASCII. Lower-case single words (file suffixes, format
    patterns, the words the import matches) and acronyms are technical."""
    s = unescaped(literal)
    # An identifier with a digit in it names a control ("Panel1", "Tat1Check").
    if re.fullmatch(r'[A-Za-z_]\w*\d\w*', s):
        return False
    words = re.findall(r'[^\W\d_]{2,}', s)
    if not words:
        return False
    if re.search(r'[^\W\d_]{2,}\s+[^\W\d_]{2,}', s):
        return True
    return any(w[0].isupper() and w[1:].islower() for w in words) or \
        any(not w.isascii() and not w.islower() for w in words)


def read_allowlist(path):
    allowed = set()
    if not path:
        return allowed
    with open(path, encoding='utf-8') as f:
        for raw in f:
            entry = raw.rstrip('\n')
            if not entry.strip() or entry.lstrip().startswith('#'):
                continue
            # "folder/file.cpp: text" allows the text in that file only.
            path_part, sep, text = entry.partition(': ')
            allowed.add((path_part, text) if sep else ('', entry))
    return allowed


def scan_file(path, relative, allowed):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    found = []
    for line, literal in literals(text):
        value = unescaped(literal)
        if not looks_like_text(literal):
            continue
        if ('', value) in allowed or (relative, value) in allowed:
            continue
        found.append('%s:%d: "%s"' % (relative, line, value))
    return found


def self_test():
    """The scanner finds what it must and nothing it must not."""
    sample = r'''
#include "Format.h"
// "Ein Kommentar"
/* "Noch ein Kommentar" */
static_assert(sizeof(int) == 4, "needs four bytes");
QString a() { return QStringLiteral("Gewicht in Kg"); }
QString b() { return QCoreApplication::translate("Chart", "Gewicht in Kg"); }
const char* c = QT_TRANSLATE_NOOP("Bmi", "Normalgewicht");
QString d() { return tr("Speichern unter..."); }
QString e() { return QStringLiteral(".wlm") + QLatin1String("yyyy") + QStringLiteral("%1 kcal"); }
QString f() { return QCoreApplication::translate("X", "Tage %1").arg(QStringLiteral("Tabelle")); }
const char* g = "\xC3\x9Cbergewicht";
const char* h = "kg";
const char* j = "Tat1Check";
void i(QWidget* w) { w->setObjectName(QStringLiteral("Panel1")); w->setToolTip(QStringLiteral("Neue Tage")); }
'''
    found = [value for _, value in literals(sample) if looks_like_text(value)]
    expected = ['Gewicht in Kg', 'Tabelle', r'\xC3\x9Cbergewicht', 'Neue Tage']
    if found != expected:
        print('scanner self-test failed: found %r, expected %r' % (found, expected))
        return False
    return True


def scan(args):
    if not self_test():
        return 1
    allowed = read_allowlist(args.allowlist)
    found = []
    files = 0
    for folder in args.folders:
        for directory, _, names in sorted(os.walk(os.path.join(args.root, folder))):
            for name in sorted(names):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(directory, name)
                files += 1
                found += scan_file(path, os.path.relpath(path, args.root), allowed)
    for f in found:
        print(f)
    if found:
        print('%d text(s) outside the translation system: wrap them in '
              'QCoreApplication::translate()/tr() or, if a person never reads them, add them '
              'to %s' % (len(found), args.allowlist))
        return 1
    print('%d files in %s: every text goes through the translation system'
          % (files, ', '.join(args.folders)))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    sub = parser.add_subparsers(dest='command', required=True)
    ts = sub.add_parser('ts')
    ts.add_argument('--lupdate', required=True)
    ts.add_argument('--sources', required=True)
    ts.add_argument('--source-dir', required=True)
    ts.add_argument('--ts', required=True)
    ts.add_argument('-I', dest='include', action='append')
    sc = sub.add_parser('scan')
    sc.add_argument('--root', required=True)
    sc.add_argument('--allowlist')
    sc.add_argument('folders', nargs='+')
    args = parser.parse_args()
    return check_ts(args) if args.command == 'ts' else scan(args)


if __name__ == '__main__':
    sys.exit(main())
