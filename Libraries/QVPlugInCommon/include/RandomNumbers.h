#pragma once
#include <boost/shared_ptr.hpp>

namespace Halvorn {

class Interface_StreamOfRandomNumbers {
 public:
  virtual ~Interface_StreamOfRandomNumbers() = default;
  // A uniformly drawn integer in [low, high], both included.
  virtual int Draw(int low, int high) = 0;
};

class RNG_Wrapper {
 public:
  static boost::shared_ptr<Interface_StreamOfRandomNumbers> GetRandomNumberStream_NoConcernForAnySeed();
};

}  // namespace Halvorn
