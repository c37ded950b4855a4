// wxWidgets' base library set up once for a headless test binary (file
// configuration, conversions, standard paths).
#include <gtest/gtest.h>
#include <wx/init.h>

namespace {

class WxBaseEnvironment : public testing::Environment {
 public:
  void SetUp() override { m_initializer = std::make_unique<wxInitializer>(); }
  void TearDown() override { m_initializer.reset(); }

 private:
  std::unique_ptr<wxInitializer> m_initializer;
};

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new WxBaseEnvironment);

}  // namespace
