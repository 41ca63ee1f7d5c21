#!/usr/bin/env python3
"""Writes the seed journeys of the qthmenu and quadri fuzz targets.

A journey is one set-up byte (colour count, start size) and then one byte an
action, as program_journey.cpp reads them: an index into its key table, a
silence, a resize, a printer fault. The key table here follows that file's
keyBytes: change both together.
    tests/fuzz/make_journey_seeds.py   (rewrites corpus/qthmenu and corpus/quadri)
"""
import os

KEYS = (list("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") + list("ajosnxz") +
        [" ", "\r", "\n", "Esc", "Backspace", "\b", "\t", ".", ",", "-", "+", ":", "/", "#",
         "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F1linux", "F1vt",
         "Alt1", "Alt2", "Up", "Down", "Right", "Left", "Home", "End", "Ins", "Del", "PgUp", "PgDn"])
SILENCE = {"10ms": 0xC0, "20ms": 0xC1, "30ms": 0xC2, "100ms": 0xC3, "250ms": 0xC4, "500ms": 0xC5,
           "1s": 0xC6, "2s": 0xC7, "3s": 0xC8, "5s": 0xC9, "6s": 0xCA, "10s": 0xCB, "30s": 0xCC,
           "60s": 0xCD, "300s": 0xCE}
SIZE = {"80x25": 0xD0, "80x24": 0xD1, "79x25": 0xD2, "80x23": 0xD3, "132x43": 0xD4, "40x12": 0xD5,
        "1x1": 0xD6, "100x30": 0xD7}


def keys(text):
    return bytes(KEYS.index(c) for c in text)


def key(name):
    return bytes([KEYS.index(name)])


def wait(name):
    return bytes([SILENCE[name]])


def resize(name):
    return bytes([SIZE[name]])


def printer_fails_after(count):
    return bytes([0xD9, count >> 8, count & 0xFF])


def journey(set_up, *parts):
    return bytes([set_up]) + b"".join(parts)


P = wait("500ms")  # a person reads the prompt before answering it

QTHMENU = {
    "plain_locators": journey(0, wait("3s"), keys("JO22AA"), P, keys("N"), P, keys("1"), wait("1s"), keys("N"), P,
                              keys("IO91WM"), wait("5s"), key("Esc"), P, keys("4"), P, keys("S")),
    "coverage": journey(1, wait("3s"), keys("JO22AA"), P, keys("S"), P, keys("100"), key("\r"), P, keys("1"),
                        wait("1s"), keys("N"), P, keys("IO91WM"), P, keys("50"), key("\r"), wait("5s")),
    "coordinates": journey(2, wait("3s"), keys("JO22AA"), P, keys("N"), P, keys("2"), wait("1s"), keys("N"), P,
                           keys("45 30 00 N"), P, keys("009 10 00 E"), wait("5s"), key("Esc"), P, keys("3"), P,
                           keys("IO91WM"), P, keys("N")),
    "printing_fault": journey(4, wait("3s"), printer_fails_after(20), keys("JO22AA"), P, keys("N"), P, keys("1"),
                              wait("1s"), keys("S"), P, key(" "), P, keys("IO91WM"), wait("5s"), key(" "), P,
                              keys("JN45AB"), wait("5s"), key(" ")),
    "help_pages": journey(3, wait("3s"), key("F1"), P, key(" "), P, key(" "), P, key(" "), P, key(" "), P,
                          key(" "), P, key(" "), P, keys("JO22AA"), P, key("Esc")),
    "resizes": journey(5, wait("1s"), resize("80x24"), wait("3s"), keys("JO22"), resize("40x12"), keys("AA"),
                       resize("80x25"), P, keys("N"), P, keys("1"), wait("1s"), keys("N"), P, keys("RR99XX"),
                       wait("5s")),
    "bad_entries": journey(0, wait("3s"), keys("ZZ99AA"), wait("5s"), keys("jo22aa"), key("Backspace"),
                           key("Left"), key("Del"), keys("AA"), P, keys("S"), P, keys("0000"), P, keys("9"),
                           wait("2s"), key("Esc"), P, key("Esc")),
}

QUADRI = {
    "one_path": journey(0, wait("6s"), keys("JO22AA"), P, keys("100"), key("\r"), P, keys("IO91WM"), P,
                        keys("50"), key("\r"), wait("5s"), key(" "), P, keys("JN45AB"), P, key("\r"), wait("5s"),
                        key("Esc")),
    "no_altitudes": journey(1, wait("6s"), keys("JO22AA"), P, keys("0"), key("\r"), P, keys("RR99XX"), wait("5s"),
                            key("F1"), wait("6s"), key("Esc")),
    "refusals": journey(2, wait("1s"), keys("ZZ"), key("Backspace"), keys("JO22AAx"), key("\t"), P, keys("99999"),
                        key("\r"), P, keys("JO22AA"), wait("5s"), key("Esc")),
    "resizes": journey(4, resize("80x24"), wait("3s"), keys("JO22AA"), resize("1x1"), wait("1s"),
                       resize("132x43"), P, keys("1"), key("\r"), P, keys("AA00AA"), P, keys("1"), key("\r"),
                       wait("5s")),
    "banner_only": journey(3, wait("30s"), key("Esc")),
}


def write(folder, seeds):
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


here = os.path.dirname(os.path.abspath(__file__))
write(os.path.join(here, "corpus", "qthmenu"), QTHMENU)
write(os.path.join(here, "corpus", "quadri"), QUADRI)
