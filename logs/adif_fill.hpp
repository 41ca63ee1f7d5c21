// DISTANCE and ANT_AZ for an ADIF record: which locators it names, and the
// record's bytes with the two fields added or replaced.
#pragma once

#include <string>
#include <string_view>

#include "logs/adif_reader.hpp"

namespace logs {

struct AdifLocators {
    std::string own;            // upper case; empty when the record has none and no default was given
    std::string correspondent;  // upper case; empty when the record has no GRIDSQUARE
    std::string problem;        // a locator that is there but is not one
    // GRIDSQUARE or MY_GRIDSQUARE holds only blanks (WSJT-X writes
    // <GRIDSQUARE:1> for an unknown square): no square, as if absent.
    bool blankSquare = false;
};

// The correspondent from GRIDSQUARE, the own station from MY_GRIDSQUARE, else
// ownDefault; an empty field counts as absent (loggers that write every
// field write <GRIDSQUARE:0> for an unknown one). An 8-character square with
// a _EXT field of 2 or more characters (ADIF 3's characters 9 and 10) gives
// a 10-character locator; every length of 2 to 10 characters is taken.
AdifLocators adifLocators(const AdifRecord& record, std::string_view ownDefault);

// One field as ADIF writes it: <NAME:LENGTH>data.
std::string adifField(std::string_view name, std::string_view data);

// The record's bytes with DISTANCE and ANT_AZ (empty: not written). A field
// the record has is kept, or with overwrite replaced where it stands; an
// empty one has no value to keep and is always filled where it stands. A new
// one goes just before <EOR>, set apart as the record's last field is. With
// overwrite, a path without an azimuth (the same square, antipodes) has its
// old ANT_AZ removed (with the blanks after it), so that no azimuth
// contradicts the new DISTANCE.
std::string filledRecord(const AdifRecord& record, const std::string& distance, const std::string& antennaAzimuth,
                         bool overwrite);

// The same appended to a caller's buffer, with no string of its own.
void appendFilledRecord(std::string& out, const AdifRecord& record, std::string_view distance,
                        std::string_view antennaAzimuth, bool overwrite);

// Whether filledRecord removes the record's ANT_AZ.
bool removesAzimuth(const AdifRecord& record, std::string_view distance, std::string_view antennaAzimuth,
                    bool overwrite);
// How many ANT_AZ fields filledRecord removes for that reason (a record may
// carry more than one).
std::size_t azimuthsRemoved(const AdifRecord& record, std::string_view distance, std::string_view antennaAzimuth,
                            bool overwrite);

}  // namespace logs
