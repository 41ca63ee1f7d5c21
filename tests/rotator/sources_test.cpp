// The readers of the programs that give targets: WSJT-X datagrams built from
// the published format, N1MM and PstRotator packets as those programs send
// them, and the faults each must refuse without reading past its bytes.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "rotator/n1mm_packet.hpp"
#include "rotator/pst_packet.hpp"
#include "rotator/wsjtx_message.hpp"
#include "tests/rotator/wsjtx_datagrams.hpp"

namespace {

using rotator::WsjtxType;

// The datagram is a std::string, not a C string, because WSJT-X messages are binary and hold zero
// bytes that would cut a C string short.
struct Refusal {
    std::string datagram;
    const char* problem;  // a part of the reason given
};

// Each datagram is refused by the reader, with a reason that names what is
// wrong with it.
template <class Read>
void expectRefused(Read (*read)(std::string_view), std::span<const Refusal> cases) {
    // Read is deduced from the function passed in, so one loop serves any reader whose result has
    // ok and problem.
    for (const Refusal& c : cases) {
        // PrintToString escapes control bytes, and the cut to 80 keeps the 70000-byte datagram
        // from flooding the test's output.
        SCOPED_TRACE(::testing::PrintToString(c.datagram.substr(0, 80)));
        const Read got = read(c.datagram);
        EXPECT_FALSE(got.ok);
        // Searches for a part of the reason only, so a row need not repeat the full wording, and
        // the actual text is printed when it does not fit.
        EXPECT_NE(got.problem.find(c.problem), std::string::npos) << got.problem;
    }
}

TEST(WsjtxMessage, TheTargetOfStatusAndQsoLogged) {
    const rotator::WsjtxRead status = rotator::readWsjtxMessage(wsjtx_test::status({}));
    ASSERT_TRUE(status.ok) << status.problem;
    EXPECT_EQ(status.message.type, WsjtxType::status);
    EXPECT_EQ(status.message.id, "WSJT-X");
    EXPECT_EQ(status.message.dxCall, "G4ABC");
    EXPECT_EQ(status.message.dxGrid, "IO91");
    EXPECT_EQ(status.message.deGrid, "JN45");

    // The older schema must be read as well. A grid that is not there at all is no fault: the
    // reader accepts the message and gives an empty string, so code behind it has one case to
    // check, not two.
    wsjtx_test::Status two;
    two.schema = 2;
    two.id = "JTDX-2";
    two.dxCall = "pj4/k1abc";  // upper-cased, as WSJT-X shows it
    two.dxGrid = std::nullopt;
    const rotator::WsjtxRead older = rotator::readWsjtxMessage(wsjtx_test::status(two));
    ASSERT_TRUE(older.ok) << older.problem;
    EXPECT_EQ(older.message.schema, 2u);
    EXPECT_EQ(older.message.dxCall, "PJ4/K1ABC");
    EXPECT_EQ(older.message.dxGrid, "");

    const rotator::WsjtxRead logged = rotator::readWsjtxMessage(wsjtx_test::qsoLogged({}));
    ASSERT_TRUE(logged.ok) << logged.problem;
    EXPECT_EQ(logged.message.type, WsjtxType::qsoLogged);
    EXPECT_EQ(logged.message.dxCall, "G4ABC");
    EXPECT_EQ(logged.message.dxGrid, "IO91WM");
    EXPECT_EQ(logged.message.deGrid, "JN45FO");

    const rotator::WsjtxRead beat = rotator::readWsjtxMessage(wsjtx_test::heartbeat("WSJT-X", 2));
    ASSERT_TRUE(beat.ok);
    EXPECT_EQ(beat.message.type, WsjtxType::heartbeat);
    EXPECT_EQ(beat.message.version, "2.6.1");
    EXPECT_EQ(rotator::readWsjtxMessage(wsjtx_test::close()).message.type, WsjtxType::close);
    // A decode is ignored whatever its text says: "RR73" is not a square.
    wsjtx_test::Writer decode = wsjtx_test::header(2, "WSJT-X");
    // The writer takes unsigned values, so -5 goes in as its two's complement pattern, 0xFFFFFFFB.
    decode.u8(1).u32(1000).u32(static_cast<std::uint32_t>(-5)).u64(0).u32(800).text("~").text("G4ABC IK2XYZ RR73");
    const rotator::WsjtxRead ignored = rotator::readWsjtxMessage(decode.bytes);
    ASSERT_TRUE(ignored.ok);
    EXPECT_EQ(ignored.message.type, WsjtxType::other);
    EXPECT_EQ(ignored.message.dxGrid, "");
}

TEST(WsjtxMessage, DroppedDatagramsAndWhy) {
    // Only the first byte is changed. The rest stays a good status message, so the refusal can
    // come from nothing but the magic number.
    std::string wrongMagic = wsjtx_test::status({});
    wrongMagic[0] = '\x00';
    wsjtx_test::Status badCall;
    badCall.dxCall = "G4\x1b[2J";
    wsjtx_test::Status badGrid;
    // RR73 has the shape of a locator, two letters from A to R and two digits, but on the air it
    // is a sign-off, so it must not turn the antenna. ZZ99 below fails on the shape itself, as the
    // first pair ends at R.
    badGrid.dxGrid = "RR73";
    wsjtx_test::Status otherGrid;
    otherGrid.dxGrid = "ZZ99";
    wsjtx_test::Status badId;
    badId.id = "WSJT\x07";
    const std::string whole = wsjtx_test::status({});
    // The DX call's length made to run past the end: its field starts after
    // the header (12 bytes, Id 4+6), the dial frequency (8) and the mode (4+3).
    std::string longCall = whole;
    const std::size_t callLength = 12 + 10 + 8 + 7;
    // The length becomes 0x7ffffff0, or 2147483632. Added to the 41 bytes already read it would
    // overflow a signed 32-bit number, so this row also catches a bounds check that adds before it
    // compares.
    longCall.replace(callLength, 4, std::string("\x7f\xff\xff\xf0", 4));
    wsjtx_test::Logged zoned;
    std::string timeZone = wsjtx_test::qsoLogged(zoned);
    // Byte 34 follows the header (12), the Id (10) and the date and time of the time off (8 + 4).
    // It tells how the time is meant, and 3 marks a time zone, which the reader refuses.
    timeZone[12 + 10 + 12] = '\x03';
    // The cuts show that the reason names the field where the bytes ran out. The magic number,
    // schema and type take four bytes each, so 10 bytes end inside the type.
    const Refusal cases[] = {
        {wrongMagic, "wrong magic number"},
        {"", "the datagram ends inside the magic number"},
        {whole.substr(0, 10), "the datagram ends inside the message type"},
        {whole.substr(0, 60), "the datagram ends inside"},
        {longCall, "the length of the DX call runs past the datagram"},
        {wsjtx_test::heartbeat("WSJT-X", 4), "schema 4, not 2 or 3"},
        {wsjtx_test::status(badCall), "a DX call with bytes no call has"},
        {wsjtx_test::status(badGrid), "a DX grid that is no locator"},
        {wsjtx_test::status(otherGrid), "a DX grid that is no locator"},
        {wsjtx_test::status(badId), "an Id that is empty, longer than 64 bytes or not printable"},
        {wsjtx_test::header(1, "").bytes, "an Id that is empty"},
        {timeZone, "the time off in a time zone"},
        {std::string(70000, 'x'), "a datagram longer than 65536 bytes"},
    };
    expectRefused(rotator::readWsjtxMessage, cases);
}

TEST(N1mmPacket, TurnStopAndTheHeadingReport) {
    const rotator::N1mmRead turn = rotator::readN1mmPacket(
        "<N1MMRotor>\r\n  <rotor>Yagi 20m</rotor>\r\n  <goazi>85.0</goazi>\r\n  <offset>-10.0</offset>\r\n"
        "  <bidirectional>1</bidirectional>\r\n  <freqband>14</freqband>\r\n</N1MMRotor>");
    ASSERT_TRUE(turn.ok) << turn.problem;
    EXPECT_EQ(turn.packet.kind, rotator::N1mmKind::turn);
    EXPECT_EQ(turn.packet.rotor, "Yagi 20m");
    EXPECT_EQ(turn.packet.azimuth, 85.0);
    EXPECT_EQ(turn.packet.offset, -10.0);
    EXPECT_EQ(turn.packet.bidirectional, true);
    // Offset and bidirectional may be left out; the packet is still a turn and both fields then
    // test false.
    const rotator::N1mmRead plain = rotator::readN1mmPacket("<N1MMRotor><goazi>270</goazi></N1MMRotor>");
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(plain.packet.offset);
    EXPECT_FALSE(plain.packet.bidirectional);
    // Here the rotor's name sits inside <stop> and not beside it, and the reader must find it
    // there too. A stop needs no <goazi>, though a packet with neither is refused below.
    const rotator::N1mmRead stop = rotator::readN1mmPacket(
        "<N1MMRotor>\r\n  <stop>\r\n    <rotor>YaesuCom9</rotor>\r\n    <freqband>21.0</freqband>\r\n  "
        "</stop>\r\n</N1MMRotor>");
    ASSERT_TRUE(stop.ok);
    EXPECT_EQ(stop.packet.kind, rotator::N1mmKind::stop);
    EXPECT_EQ(stop.packet.rotor, "YaesuCom9");
    // The report gives tenths of a degree as a whole number: 36.0 becomes 360, and 146.04 becomes
    // 1460.4 and then 1460. Rounding comes before the wrap: 359.97 gives 3599.7, rounds to 3600
    // and must be sent as 0.
    EXPECT_EQ(rotator::n1mmHeadingReport("Yagi 20m", 36.0), "Yagi 20m @ 360");
    EXPECT_EQ(rotator::n1mmHeadingReport("Yagi", 359.97), "Yagi @ 0");
    EXPECT_EQ(rotator::n1mmHeadingReport("Yagi", 146.04), "Yagi @ 1460");

    // A wrong optional field spoils the whole packet, even with a good <goazi> beside it: the
    // reader does not turn on half-understood input. A missing end tag of the packet counts as no
    // N1MM packet at all.
    const Refusal cases[] = {
        {"<N1MMRotor><goazi>85</goazi>", "not an N1MM rotor packet"},
        {"<PST><AZIMUTH>85</AZIMUTH></PST>", "not an N1MM rotor packet"},
        {"<N1MMRotor><rotor>x</rotor></N1MMRotor>", "without a readable <goazi>"},
        {"<N1MMRotor><goazi>85</N1MMRotor>", "without a readable <goazi>"},
        {"<N1MMRotor><goazi>361</goazi></N1MMRotor>", "not a number of degrees from 0 to 360"},
        {"<N1MMRotor><goazi>nan</goazi></N1MMRotor>", "not a number of degrees"},
        {"<N1MMRotor><goazi>8 5</goazi></N1MMRotor>", "not a number of degrees"},
        {"<N1MMRotor><goazi>85</goazi><offset>x</offset></N1MMRotor>", "an <offset> that is not"},
        {"<N1MMRotor><goazi>85</goazi><bidirectional>2</bidirectional></N1MMRotor>", "neither 0 nor 1"},
        {"<N1MMRotor><rotor>a\x1b]2;x\x07</rotor><goazi>85</goazi></N1MMRotor>", "not printable"},
    };
    expectRefused(rotator::readN1mmPacket, cases);
}

TEST(PstCommand, AzimuthStopAndTheRest) {
    const rotator::PstRead turn = rotator::readPstCommand("<PST><AZIMUTH>85</AZIMUTH></PST>");
    ASSERT_TRUE(turn.ok);
    EXPECT_EQ(turn.command.kind, rotator::PstKind::turn);
    EXPECT_EQ(turn.command.azimuth, 85.0);
    EXPECT_EQ(rotator::readPstCommand("<PST><STOP>1</STOP></PST>").command.kind, rotator::PstKind::stop);
    // Stop wins over an azimuth in the same packet, so a rotator is never set turning by a message
    // that also asks it to halt.
    EXPECT_EQ(rotator::readPstCommand("<PST><STOP>1</STOP><AZIMUTH>85</AZIMUTH></PST>").command.kind,
              rotator::PstKind::stop);
    // Well-formed commands that this reader has no use for, such as an elevation or a position
    // query, come back as other, apart from the faults below. Tags match in either case.
    EXPECT_EQ(rotator::readPstCommand("<PST><ELEVATION>10</ELEVATION></PST>").command.kind, rotator::PstKind::other);
    EXPECT_EQ(rotator::readPstCommand("<PST>AZ?</PST>").command.kind, rotator::PstKind::other);
    EXPECT_EQ(rotator::readPstCommand("<pst><azimuth>123.5</azimuth></pst>").command.azimuth, 123.5);
    // A <STOP> without its end tag is an error and not other, so a damaged stop is reported and
    // not passed over in silence.
    for (const char* bad : {"<PST><AZIMUTH>85</PST>", "<PST><AZIMUTH>-5</AZIMUTH></PST>", "<PST><AZIMUTH>85</AZIMUTH>",
                            "AZIMUTH 85", "<PST><STOP>1</PST>"}) {
        SCOPED_TRACE(bad);
        const rotator::PstRead read = rotator::readPstCommand(bad);
        EXPECT_FALSE(read.ok);
        EXPECT_FALSE(read.problem.empty());
    }
}

}  // namespace
