// The game library starts empty; screens arrive file by file.
namespace game {}
