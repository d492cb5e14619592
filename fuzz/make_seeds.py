#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora (corpus/<fuzzer>/<seed>): a few inputs
that each reach one kind of use, for the fuzzers to grow from. Run from
anywhere; the seeds are committed, so this is needed only to change them."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# host_calls: operation numbers (the byte modulo 40).
WRITE_AT, WRITE_TEXT, CLEAR_WINDOW, EDIT_LINE = 0, 1, 5, 14
CLOCK_DELAY, READ_KEY, TONE_ON, TONE_OFF = 19, 20, 21, 22
OPEN, CLOSE, RESTORE_SCREEN, INIT_SCREEN = 25, 28, 30, 31
SET_WINDOW, WINDOW_WORDS, FRAME, SHADOW, SAVE_AREA, RESTORE_AREA = 32, 33, 34, 35, 36, 37
BLACK, CYAN, WHITE, BLUE, RED, BROWN = 0, 3, 15, 1, 4, 6


def text(chars):
    data = chars.encode("latin-1")
    return bytes([len(data)]) + data


def word(value):
    return bytes([value & 0xFF, (value >> 8) & 0xFF])


def keys(items):
    """Keys for EditLine: characters, or (0, scan) for an extended key."""
    out = b""
    count = 0
    for item in items:
        if isinstance(item, tuple):
            out += bytes(item)
        else:
            out += item.encode("latin-1")
        count += 1
    return bytes([count]) + out


def open_window(left, top, right, bottom, fg=BLACK, bg=CYAN):
    return bytes([OPEN, left, top, right, bottom, fg, bg])


def host_calls():
    nine = bytes([0, INIT_SCREEN])
    for k in range(9):
        left, top = 2 + 3 * k, 2 + k
        nine += open_window(left, top, left + 39, top + 11)
        nine += bytes([WRITE_AT, 1, 1]) + text("Window %d: a line of text in it." % (k + 1))
    nine += bytes([CLOSE] * 9)

    edit = bytes([0, INIT_SCREEN]) + open_window(10, 5, 60, 15)
    edit += bytes([EDIT_LINE, 2, 2, 1]) + word(20) + text("")
    edit += keys(list("new york city") + [(0, 71), (0, 116), (0, 83), "\x08", (0, 79)])
    edit += bytes([EDIT_LINE, 2, 4, 2]) + word(3) + text("HELLO") + keys(list("xyz") + ["\x1b"])
    edit += bytes([CLOSE])

    mono = bytes([0x81, INIT_SCREEN]) + open_window(1, 1, 80, 42, WHITE, BLUE)
    mono += open_window(70, 30, 79, 41, RED, BROWN) + bytes([WRITE_TEXT]) + text("x" * 40)
    mono += bytes([CLOSE, RESTORE_SCREEN])

    anywhere = bytes([3, INIT_SCREEN, FRAME, 70, 20, 80, 25, 0, FRAME, 1, 1, 3, 3, 3])
    anywhere += bytes([SHADOW, 10, 5, 40, 12, 42, 13, SET_WINDOW, 60, 20, 70, 22])
    anywhere += bytes([WRITE_TEXT]) + text("scrolls " * 8) + bytes([CLEAR_WINDOW])
    anywhere += bytes([WINDOW_WORDS]) + word(0x0A2D) + word(0x0C00) + bytes([WRITE_TEXT]) + text("ab")

    saves = bytes([5, INIT_SCREEN, SAVE_AREA, 1, 1, 80, 25, WRITE_AT, 5, 5]) + text("over")
    saves += bytes([SAVE_AREA, 2, 0, 251, 226, RESTORE_AREA, RESTORE_AREA])

    unset = open_window(10, 5, 40, 12) + bytes([WRITE_AT, 1, 1]) + text("before InitScreen")
    unset += bytes([CLOSE])

    devices = bytes([6, INIT_SCREEN, READ_KEY, 0, 72, READ_KEY, ord("a"), 30, CLOCK_DELAY])
    devices += word(1000) + bytes([TONE_ON]) + word(440) + bytes([TONE_OFF])

    return {"nine_windows": nine, "edit_in_window": edit, "monochrome_43_rows": mono,
            "frames_anywhere": anywhere, "direct_saves": saves, "before_init": unset,
            "keys_clock_tones": devices}


def line_editor():
    def field(max_len, mode, column, row, start, key_items):
        out = word(max_len) + bytes([mode, column, row]) + text(start)
        for item in key_items:
            out += bytes(item) if isinstance(item, tuple) else item.encode("latin-1")
        return out

    moves = [(0, 71), (0, 79), (0, 75), (0, 77), (0, 83), (0, 115), (0, 116), (0, 59)]
    return {
        "words_mode": field(20, 1, 2, 2, "", list("new york city") + moves + ["\r"]),
        "full_field": field(3, 0, 1, 1, "HELLO", list("abc\x08\x19de") + ["\r"]),
        "capitals": field(30, 2, 5, 3, "  ab  ", list("\x84iti ") + [(0, 115), "\x1b"]),
        "wider_than_window": field(100, 0, 1, 1, "", list("x" * 70) + moves),
        "negative_width": field(-5, 1, 3, 3, "text", list("ab") + [(0, 83), "\x08"]),
        "blanks_only": field(10, 0, 50, 16, "   ", list("  ") + ["\r"]),
        "bottom_right_corner": field(48, 0, 13, 16, "", list("abc")),
    }


def input_decoder():
    def reads(table, *chunks):
        """A table choice, then each read as a length and its bytes; None
        is a silence."""
        out = bytes([table])
        for chunk in chunks:
            out += b"\0" if chunk is None else bytes([len(chunk)]) + chunk
        return out

    return {
        "xterm_keys": reads(1, b"\x1b[A\x1b[B\x1b[1;5D\x1b[1;5C\x1bOP\x1b[15~\x1b[3~\x7f", None),
        "split_reads": reads(0, b"\x1b", b"[", b"1;5", b"D\xc3", b"\xa4", b"\x1bO", b"M"),
        "lone_esc": reads(0, b"\x1b", None, b"a\x1b", None, b"\x1b\x1b[H"),
        "other_terminals": reads(2, b"\x1b[[A\x1b[[E\x1b[7~\x1b[8^\x1bOd\x1b[2$", None),
        "utf8_and_junk": reads(3, "äöü€─╔".encode() + b"\xff\xc0\x80\xed\xa0\x80\x00", None),
        "overlong": reads(0, b"\x1b[" + b"1;" * 30 + b"D" + b"x"),
    }


def screen_encoder():
    # The first byte: terminal (modulo 8: xterm-256color 0, tmux-256color 2,
    # linux 3), +8 for the line-drawing set, +16 for repeating any glyph;
    # the second the size (0 25 x 80, 1 30 x 100, 2 24 x 80) and +4 mono.
    # Then changes of five bytes.
    def box(top, left, height, width, look):
        """A rectangle: height 1-8, width 1 + 3n, look = attribute index << 4 | character index."""
        return bytes([0, top, left, (height - 1) | ((width - 1) // 3) << 3, look])

    def present(lost=False):
        return bytes([6 if lost else 2, 0, 0, 0, 0])

    def cursor(row, column, shown=True):
        return bytes([3, row, column, 1 if shown else 0, 0])

    # Windows cascading down the screen, framed by single and double lines
    # (character indexes 5-10) over a blue screen, each presented.
    cascade = b""
    for k in range(5):
        cascade += box(2 + 2 * k, 4 + 6 * k, 8, 31, 0x20 | 9) + box(3 + 2 * k, 5 + 6 * k, 6, 28, 0x30)
        cascade += box(2 + 2 * k, 4 + 6 * k, 1, 31, 0x20 | 8) + cursor(4 + 2 * k, 7 + 6 * k)
        cascade += present()
    return {
        "cascade_xterm_lines": bytes([8 + 16, 0]) + box(0, 0, 8, 79, 0x10) + cascade,
        "cascade_tmux": bytes([2, 1]) + cascade + present(lost=True),
        "cells_linux_mono": bytes([3, 6]) + b"".join(
            bytes([1, r, c, ord("q") + r % 3, 0x70 | c % 16]) for r in range(0, 25, 3)
            for c in range(0, 80, 11)) + present() + cursor(24, 79, False),
    }


for name, seeds in (("host_calls", host_calls()), ("line_editor", line_editor()),
                    ("input_decoder", input_decoder()), ("screen_encoder", screen_encoder())):
    folder = os.path.join(HERE, "corpus", name)
    os.makedirs(folder, exist_ok=True)
    for seed, data in seeds.items():
        with open(os.path.join(folder, seed), "wb") as f:
            f.write(data)
