#pragma once

#include "Classes/tower/MyEntityType.h"

class MyEntity;

// The kind a tower was built as (1 arrow, 2 machine gun, 3 cannon, 4 lightning), from its
// class: every kind answers 1 to getMyType, so that cannot tell them apart. 0 for null or a
// class that is none of the four.
int towerKindOf(const MyEntity* tower);
