// Command-line options of the marigold executable (filled in with the headless host).
namespace host {}
