// A library without the connection design module's entry point, for the tests of the check
// whether the module is installed.
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 0;
}
