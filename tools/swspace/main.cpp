#include "platform/output.h"
#include "tools/swspace/rules.h"

int main() {
    platform::StandardOutput out("swspace");
    out.write(swspace::all_rules());
    return out.finish();
}
