/*
 * Tries the tower against the four kind classes with dynamic_cast, so a subclass counts as its
 * base's kind, and null fails every cast and ends at 0.
 */
#include "Classes/tower/TowerKindOf.h"

#include "Classes/tower/TbObject.h"
#include "Classes/tower/TcObject.h"
#include "Classes/tower/TdObject.h"
#include "Classes/tower/TowerObject.h"

int towerKindOf(const MyEntity* tower) {
    if (dynamic_cast<const TowerObject*>(tower)) {
        return MyEntityTypeArrow;
    }
    if (dynamic_cast<const TbObject*>(tower)) {
        return MyEntityTypeStrafe;
    }
    if (dynamic_cast<const TcObject*>(tower)) {
        return MyEntityTypeCatapult;
    }
    if (dynamic_cast<const TdObject*>(tower)) {
        return MyEntityTypeLightning;
    }
    return 0;
}
