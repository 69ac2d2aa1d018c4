// Entry point of the game library: registers every component and scene builder.
namespace zk {}
