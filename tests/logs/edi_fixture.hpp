// A small contest log of our own, in the shape loggers write them.
#pragma once

#include <random>
#include <string>

namespace logs_test {

// Lines joined with the given line end.
inline std::string joined(std::initializer_list<const char*> lines, const std::string& end) {
    std::string out;
    for (const char* line : lines) out += std::string(line) + end;
    return out;
}

// Own JO55WW, band multiplier 2. Line 16 agrees with the rule, 17 claims too
// little, 18 is a duplicate, 19 has a bad locator, 20 is cut short, 21 has a
// 4-character locator.
inline std::string sampleLog(const std::string& end = "\r\n") {
    return joined({"[REG1TEST;1]",
                   "TName=Test Contest",
                   "TDate=20260704;20260705",
                   "PCall=OZ1ABC",
                   "PWWLo=JO55WW",
                   "PBand=432 MHz",
                   "RName=S\xF8ren J\xF8rgensen",
                   "CQSOs=5;2",
                   "CQSOP=1000",
                   "CWWLs=3;0;1",
                   "CToSc=1000",
                   "CODXC=DL1XX;JO62QM;300",
                   "[Remarks]",
                   "Tnx for the QSOs; 73",
                   "[QSORecords;6]",
                   "260704;1400;OZ2DEF;1;59;001;59;001;;JO65FR;88;;N;;",
                   "260704;1405;DL1XX;1;59;002;59;007;;JO62QM;600;;N;;",
                   "260704;1410;OZ2DEF;1;59;003;59;002;;JO65FR;0;;;;D",
                   "260704;1415;SM7XYZ;1;59;004;59;010;;JO6;10;;;;",
                   "260704;1420;OZ9ZZ;1;59",
                   "260704;1425;la1k;2;599;006;599;003;;jo56;300;;N;;"},
                  end);
}

// A contest log as a logger of our own writes it, of the given number of
// QSOs near the own square JO55WW: band multiplier 4 (CQSOs=N;4), a
// Latin-1 name, CRLF line ends, a trailing ';' on every third line, 4- and
// 6-character locators in both cases, every tenth QSO a duplicate marked D,
// claims that are mostly right and some wrong, and a few refused lines (a
// bad date) that claim points.
inline std::string contestLog(int qsos, unsigned seed = 27) {
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string records;
    for (int i = 0; i < qsos; ++i) {
        std::string locator = {static_cast<char>('I' + pick(3)), static_cast<char>('N' + pick(3)),
                               static_cast<char>('0' + pick(10)), static_cast<char>('0' + pick(10))};
        if (pick(5) > 0) locator += {static_cast<char>('A' + pick(24)), static_cast<char>('A' + pick(24))};
        if (pick(7) == 0) locator[0] = static_cast<char>(locator[0] + 'a' - 'A');
        const bool duplicate = i % 10 == 9;
        const std::string points = duplicate ? "0" : std::to_string(40 + pick(900) * 4);
        const std::string date = pick(200) == 0 ? "2607" : "260704";
        records += date + ";" + std::to_string(1000 + i % 1000) + ";DL" + std::to_string(i) + "ABC;1;59;" +
                   std::to_string(i + 1) + ";59;" + std::to_string(pick(999) + 1) + ";;" + locator + ";" + points +
                   ";;N;;" + (duplicate ? "D" : "") + (i % 3 == 0 ? ";" : "") + "\r\n";
    }
    return "[REG1TEST;1]\r\nTName=Test Contest\r\nPCall=OZ1ABC\r\nPWWLo=JO55WW\r\nPBand=1,3 GHz\r\n"
           "RName=S\xF8ren J\xF8rgensen\r\nCQSOs=" +
           std::to_string(qsos) +
           ";4\r\nCQSOP=123456\r\n"
           "CToSc=123456\r\nCODXC=DL0ABC;IN00AA;1234\r\n[Remarks]\r\n[QSORecords;" +
           std::to_string(qsos) + "]\r\n" + records;
}

}  // namespace logs_test
