#pragma once
// Measures the frame rate as a mean over the last `frameRange` frames of real time.
#include <vector>

#include "platform/core/Behaviour.h"

namespace varnhold {

class FpsCounter : public platform::Behaviour {
public:
    int frameRange = 60;

    int AverageFPS() const { return averageFPS; }

    void Update() override;

private:
    void EnsureBuffer();
    int FrameRate() const;

    std::vector<int> fpsBuffer;
    int fpsBufferIndex = 0;
    int averageFPS = 0;
};

}  // namespace varnhold
