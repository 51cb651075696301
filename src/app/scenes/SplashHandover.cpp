/*
 * Requests the scene numbered nextScene, 1 unless set otherwise, on creation.
 */
#include "app/scenes/SplashHandover.h"

#include "platform/core/Runtime.h"

namespace app {

void SplashHandover::OnCreate() { runtime().LoadScene(nextScene); }

}  // namespace app
