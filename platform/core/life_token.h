// A weak token that expires when the object it came from is destroyed, so services can drop work on it.
#pragma once

#include <memory>

using LifeToken = std::weak_ptr<const void>;
