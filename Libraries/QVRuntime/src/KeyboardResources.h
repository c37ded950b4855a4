#pragma once
#include <memory>

class wxXmlResource;

namespace Quorvel {

// The keyboard plug-in's XRC resources; null when they cannot be read.
std::unique_ptr<wxXmlResource> LoadKeyboardResources();

}  // namespace Quorvel
