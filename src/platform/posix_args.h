// Linux only: hands main()'s arguments to argumentVector().
#pragma once

namespace tav::platform {
void setArguments(int argc, char** argv);
}
