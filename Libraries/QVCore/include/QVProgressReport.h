#pragma once

namespace Quorvel {

// Where the model reports the progress of a long pass; the application's
// progress dialogs implement it.
class Interface_ProgressReport {
 public:
  virtual ~Interface_ProgressReport() = default;
  virtual void SetRange(int range) = 0;
  virtual void UpdateValue(int value) = 0;
};

}  // namespace Quorvel
