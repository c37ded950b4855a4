/*
 * Hands out streams of random integers, each with its own Mersenne Twister seeded once from
 * std::random_device.
 */
#include "RandomNumbers.h"

#include <random>
#include <stdexcept>

namespace Halvorn {
namespace {

class MersenneStream : public Interface_StreamOfRandomNumbers {
 public:
  MersenneStream() : m_engine(std::random_device{}()) {}
  int Draw(int low, int high) override {
    if (high < low) throw std::invalid_argument("empty range");
    // Both ends are included: Draw(1, 6) can give 1 or 6, and equal ends give that number.
    return std::uniform_int_distribution<int>(low, high)(m_engine);
  }

 private:
  std::mt19937 m_engine;
};

}  // namespace

boost::shared_ptr<Interface_StreamOfRandomNumbers> RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed() {
  return boost::shared_ptr<Interface_StreamOfRandomNumbers>(new MersenneStream);
}

}  // namespace Halvorn
