// A rotator direction as the messages show it: "123.4°", one decimal.
#pragma once

#include <string>

namespace rotator {

std::string degreeText(double degrees);

}  // namespace rotator
