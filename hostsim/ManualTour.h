// The pictures of the user's manual, taken by the host stand-in: a tour that
// opens the extension's windows as a user does (clicks and keys through the
// system's input queue), photographs each once it has settled, and closes it
// again. The tour starts from the demo content with the sample libraries on
// the first page.
#pragma once
#include "hostsim/HostWindow.h"

#include <string>

// Starts the tour on the host's message loop; the PNG files go into `folder`.
// At the end it closes the host, with ExitCode 1 when a step failed (named on
// standard error).
void StartManualTour(THostWindow& host, const std::string& folder);
