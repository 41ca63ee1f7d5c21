// A country file held in memory: the entities of the DXCC and WAE lists,
// the prefixes that lead to them and the calls listed one by one. It is a
// plain value: read once, then passed to the lookup by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cty {

// The fixed bounds of a country file. The one Debian ships has 346 entities,
// about 27,000 prefixes and calls and lines under 120 bytes; the bounds leave
// room for years of growth and keep a damaged or hostile file from taking
// the memory.
constexpr std::size_t maxLineBytes = 4096;
constexpr std::size_t maxEntities = 2000;
constexpr std::size_t maxAliases = 400000;
constexpr std::size_t maxAliasChars = 32;  // a prefix or a call, without '=' and overrides
constexpr std::size_t maxNameBytes = 80;
constexpr std::size_t maxFileBytes = std::size_t{64} << 20;

struct Entity {
    std::string name;           // "Canary Islands"
    std::string primaryPrefix;  // "EA8", without the '*' of the WAE list
    bool waeOnly = false;       // '*': an entity of the WAE list only, not of DXCC
    int cqZone = 0;             // 1..40
    int ituZone = 0;            // 1..90
    std::string continent;      // AF, AN, AS, EU, NA, OC, SA
    double latitude = 0;        // degrees, north positive
    double longitude = 0;       // degrees, EAST positive (the file's sign turned)
    double utcOffset = 0;       // hours, EAST positive: local time = UTC + offset
    int dxcc = 0;               // the DXCC entity number, 0 where no number is known
};

// What a prefix or a listed call says differently from its entity.
struct Overrides {
    int cqZone = 0;   // 0: the entity's
    int ituZone = 0;  // 0: the entity's
    bool hasPoint = false;
    double latitude = 0;    // north positive
    double longitude = 0;   // east positive
    std::string continent;  // empty: the entity's
    bool hasUtcOffset = false;
    double utcOffset = 0;  // east positive
};

struct Alias {
    std::string text;          // upper case, "EA8" or "G8ERJ"
    std::uint32_t entity = 0;  // index into CountryFile::entities
    Overrides overrides;
};

struct CountryFile {
    std::vector<Entity> entities;   // in the file's order
    std::vector<Alias> prefixes;    // sorted by text, each text once
    std::vector<Alias> calls;       // the '=' entries: whole calls only; sorted, each once
    std::size_t longestPrefix = 0;  // characters of the longest prefix
};

}  // namespace cty
