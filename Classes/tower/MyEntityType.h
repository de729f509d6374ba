#pragma once

// The tower kinds. The numbers also name the per-kind tower data files and the kind a skill
// belongs to; there is no kind 0.
enum MyEntityType : int {
    MyEntityTypeArrow = 1,     // TowerObject
    MyEntityTypeStrafe = 2,    // TbObject
    MyEntityTypeCatapult = 3,  // TcObject
    MyEntityTypeLightning = 4, // TdObject
};
