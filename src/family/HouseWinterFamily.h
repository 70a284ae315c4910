#pragma once

#include "family/FamilyHideScript.h"

namespace acorn {

// The family at home in the winter forest: hidden from afar like every family figure.
class HouseWinterFamily : public FamilyHideScript {};

}  // namespace acorn
