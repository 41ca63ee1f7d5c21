// A small contest log of our own, in the shape loggers write them.
#pragma once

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

}  // namespace logs_test
