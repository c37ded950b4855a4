/*
 * Holds the process-wide choice in a plain variable without locking, so set it before other
 * threads start.
 */
#include "AppMain/ProgramConfiguration.h"

namespace Quorvel {

namespace {
ProgramConfiguration g_configuration = ProgramConfiguration::Ambrix;
}  // namespace

void SetProgramConfiguration(ProgramConfiguration configuration) { g_configuration = configuration; }

bool IsRemotePackageConfiguration() { return g_configuration == ProgramConfiguration::RemotePackage; }

}  // namespace Quorvel
