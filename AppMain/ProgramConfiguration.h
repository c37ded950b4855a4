#pragma once

namespace Quorvel {

// The two programs built from this code: ambrix, the task wizard, and
// ambrix-remote, which runs the experiments its remote-package settings name
// and quits. Each executable's main says which it is before anything starts.
enum class ProgramConfiguration { Ambrix, RemotePackage };

void SetProgramConfiguration(ProgramConfiguration configuration);
bool IsRemotePackageConfiguration();

// Starts the program in the given configuration and runs it to its end.
int RunProgram(int argc, char** argv, ProgramConfiguration configuration);

}  // namespace Quorvel
