#pragma once
// The scripted tutorial opponent as the set-up starts it.
namespace varnhold {

class BattleController;
class IPoolingTowers;
class TowerFactory;
class UnitFactory;

class IGameTutorialEngine {
public:
    virtual ~IGameTutorialEngine() = default;
    virtual void InitializeTutorial(UnitFactory* unitFactory, TowerFactory* towerFactory,
                                    IPoolingTowers* poolingTowers, BattleController* battleController) = 0;
};

}  // namespace varnhold
