#pragma once
// A tower's core numbers as a record; declared for data authoring, read by no rule.
namespace varnhold {

struct TowerParameters {
    int dam = 0;
    int attackRange = 0;
    float attackSpeed = 0.0f;
};

}  // namespace varnhold
