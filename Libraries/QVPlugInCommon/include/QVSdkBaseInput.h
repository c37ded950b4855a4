#pragma once

namespace QuorvelSDK {

// What an input plug-in tells the program about its responses.
class QVSdkBaseInput {
 public:
  virtual ~QVSdkBaseInput() = default;
  // True when a response of the input plug-in with that id cannot be a correct
  // response of an event together with one of this plug-in's responses.
  virtual bool DoesResponseOfPlugInConflict(int otherPlugInId) const = 0;
};

}  // namespace QuorvelSDK
