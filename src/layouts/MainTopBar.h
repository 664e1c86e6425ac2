#pragma once

class Node;
class TopPanel;

// The bar above the board: gold in a pill on the left, the current score in
// the middle, the best score in a pill on the right, and the shop and
// options buttons under its corners. Places come from FeedbackLayout, so
// the gold and score tokens fly to the counters they pay into.
TopPanel* BuildTopBar(Node* canvas);
