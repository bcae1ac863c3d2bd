// Native builds: an injected fault is a C++ exception.
#include "hostsim/HostModel.h"

#include <stdexcept>
#include <string>

void RaiseHostFault(const char* function)
{
    throw std::runtime_error(std::string("injected host fault in ") + function);
}
