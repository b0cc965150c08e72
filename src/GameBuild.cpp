// Anchors the game library so it links while its folders fill up.
namespace sendrix {
int gameBuildAnchor = 0;
}
