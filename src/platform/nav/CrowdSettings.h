#pragma once
// Capacity and steering quality of the crowd that moves the navigation agents.
namespace varnhold::platform {

struct CrowdSettings {
    int maxAgents = 4096;  // walking agents and obstacles together
    // The crowd starts this big and doubles when full, up to maxAgents: each step costs it a walk over all
    // its places, used or not.
    int initialAgents = 64;
    float maxAgentRadius = 1.0f;  // sizes the crowd's neighbour grid: keep it near the real radii
    int avoidanceQuality = 2;     // 0 (few velocity samples) to 3 (many)
    float separationWeight = 2.0f;
    int maxSearchNodes = 2048;  // per path query
};

}  // namespace varnhold::platform
