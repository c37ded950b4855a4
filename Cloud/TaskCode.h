#pragma once
// The reversible mapping between the 8-digit task code that participants type
// and the experiment id the cloud service knows; the service uses the same.

// direction 0: task code to experiment id; 1: experiment id to task code.
// The number is taken as 8 decimal digits (modulo 10^8).
long MapTaskCode(long number, int direction);
long TaskCodeToExperimentId(long taskCode);
long ExperimentIdToTaskCode(long experimentId);

// A typed or command-line code: 1 to 8 decimal digits and nothing else.
bool IsTaskCodeText(const char* text);
