#!/usr/bin/python3
"""The sun by python3-ephem (an independent ephemeris), as the reference the
sun library is checked against. Reads lines from standard input:

  events LAT LON YYYY/MM/DD   -> sunrise sunset dawn dusk, each as minutes of
                                 that UTC day, 'none' (not on that day),
                                 'above' (all day above) or 'below'
  sky LAT LON YYYY/MM/DD HH:MM:SS  -> elevation azimuth (degrees)
  subsolar YYYY/MM/DD HH:MM:SS     -> latitude longitude (degrees, east positive)

Elevations are geometric (no refraction: pressure 0), of the sun's centre.
"""
import math
import sys

import ephem


def observer(lat, lon, date):
    o = ephem.Observer()
    o.lat = ephem.degrees(lat)
    o.lon = ephem.degrees(lon)
    o.elevation = 0
    o.pressure = 0
    o.date = date
    return o


def crossing(lat, lon, date, horizon, rising):
    o = observer(lat, lon, date)
    o.horizon = horizon
    start = ephem.Date(date)
    try:
        when = o.next_rising(ephem.Sun(), use_center=True) if rising \
            else o.next_setting(ephem.Sun(), use_center=True)
    except ephem.AlwaysUpError:
        return "above"
    except ephem.NeverUpError:
        return "below"
    minutes = (when - start) * 1440.0
    return "%.4f" % minutes if minutes < 1440.0 else "none"


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "events":
            lat, lon, date = words[1], words[2], words[3]
            out = [crossing(lat, lon, date + " 00:00:00", h, r)
                   for h, r in (("-0.833", True), ("-0.833", False), ("-6", True), ("-6", False))]
            print(" ".join(out))
        elif words[0] == "sky":
            o = observer(words[1], words[2], words[3] + " " + words[4])
            s = ephem.Sun(o)
            print("%.6f %.6f" % (math.degrees(s.alt), math.degrees(s.az)))
        elif words[0] == "subsolar":
            o = observer("0", "0", words[1] + " " + words[2])
            s = ephem.Sun(o)
            lon = math.degrees(ephem.degrees(s.g_ra - o.sidereal_time()).znorm)
            print("%.6f %.6f" % (math.degrees(s.g_dec), lon))
        sys.stdout.flush()


main()
