#pragma once
// Something that stops when the battle pauses or ends and goes on when it resumes.

namespace varnhold {

class IPause {
public:
    virtual ~IPause() = default;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
};

}  // namespace varnhold
