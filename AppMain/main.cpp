/*
 * Runs the program as Ambrix and returns its exit status.
 */
#include "AppMain/ProgramConfiguration.h"

int main(int argc, char** argv) { return Quorvel::RunProgram(argc, argv, Quorvel::ProgramConfiguration::Ambrix); }
