#pragma once

#include "core/particle_nodes/SGParticleSystem.h"

// The script name of the particle record, which scripts only pass back to
// updateQuadWithParticle.
typedef engine2d::sSGParticle tSGParticle;
