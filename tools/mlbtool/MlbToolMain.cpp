#include <iostream>
#include <string>
#include <vector>

#include "Tool.h"

int main(int argc, char** argv)
{
    return RunMlbTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
