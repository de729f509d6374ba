/*
 * Searches the grid by repeatedly expanding the first node of the open list. findPath seeds that
 * list with the start, findChild adds the passable neighbours and sorts the list by f again, and
 * the expanded node then moves to the closed list, which isAccessNode consults to keep finished
 * tiles out. Once the end is expanded, the parent pointers lead back to the start.
 */
#include "Classes/map/AStar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Classes/map/AstarNode.h"
#include "Classes/map/IBoard.h"
#include "Classes/map/TileCoordinate.h"
#include "platform/core/Log.h"

using platform::Array;
using platform::Point;

AStar* AStar::create(IBoard* board) {
    return platform::createWithInit<AStar>(board);
}

// The board is kept as a plain pointer, so it must outlive the search.
bool AStar::init(IBoard* board) {
    board_ = board;
    return true;
}

Array* AStar::findPath(Point start, Point end) {
    openList_ = Array::create();
    closedList_ = Array::create();
    if (!TileCoordinate::fits(start) || !TileCoordinate::fits(end)) {
        platform::log("AStar: {%g,%g} to {%g,%g} is not between tiles of any map", start.x, start.y,
                      end.x, end.y);
        return nullptr;
    }

    AstarNode* first = AstarNode::create();
    first->x = static_cast<int>(start.x);
    first->y = static_cast<int>(start.y);
    first->g = 0;
    first->h = (std::abs(static_cast<int>(start.x - end.x)) +
                std::abs(static_cast<int>(start.y - end.y))) *
               10;
    first->f = first->h;
    openList_->addObject(first);

    while (!openList_->empty()) {
        // The reference keeps the node alive while findChild empties and refills the open list.
        // After that sort the node may no longer be first, so it is removed by pointer, not by
        // index.
        platform::RefPtr<AstarNode> current = openList_->objectAs<AstarNode>(0);
        findChild(current.get(), end);
        closedList_->addObject(current.get());
        openList_->removeObject(current.get());
        // Checked before the goal test, so an end that arrives as the 351st closed node still
        // gives null.
        if (closedList_->count() > kClosedLimit) {
            platform::log("closeTable > 350");
            return nullptr;
        }
        // Node coordinates are whole numbers, so a fractional end such as {3.5, 2} would not
        // match.
        if (static_cast<float>(current->x) == end.x && static_cast<float>(current->y) == end.y) {
            Array* path = Array::create();
            for (AstarNode* node = current.get(); node; node = node->parent) {
                path->addObject(node);
            }
            return path;
        }
    }
    return nullptr;
}

void AStar::findChild(AstarNode* node, Point end) {
    int endX = static_cast<int>(end.x);
    int endY = static_cast<int>(end.y);
    addChild(node, node->x, node->y + 1, endX, endY);
    addChild(node, node->x, node->y - 1, endX, endY);
    addChild(node, node->x + 1, node->y, endX, endY);
    addChild(node, node->x - 1, node->y, endX, endY);
    for (const auto& child : node->children->snapshot()) {
        openList_->addObject(child.get());
    }
    // Stable, so equal f keeps list order: older entries first, then the expansion order.
    std::vector<platform::RefPtr<platform::Ref>> items = openList_->snapshot();
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return static_cast<AstarNode*>(a.get())->f < static_cast<AstarNode*>(b.get())->f;
    });
    openList_->removeAllObjects();
    for (const auto& item : items) {
        openList_->addObject(item.get());
    }
}

// With the end at (3, 2), a step from (0, 0) to (1, 0) has g = 10 and h = (2 + 2) × 10 = 40, so f
// = 50.
void AStar::addChild(AstarNode* parent, int x, int y, int endX, int endY) {
    AstarNode* node = AstarNode::create();
    node->x = x;
    node->y = y;
    node->h = (std::abs(x - endX) + std::abs(y - endY)) * 10;
    node->g = parent->g + 10;
    node->f = node->g + node->h;
    node->parent = parent;
    if (isAccessNode(node)) {
        parent->children->addObject(node);
    }
}

// isWall answers true for a passable tile, so the negation rejects blocked ones. Tiles waiting in
// the open list are not checked, so one tile can be queued by several parents.
bool AStar::isAccessNode(AstarNode* node) {
    if (!board_->isWall(Point(static_cast<float>(node->x), static_cast<float>(node->y)))) {
        return false;
    }
    for (const auto& closed : closedList_->snapshot()) {
        auto* other = static_cast<AstarNode*>(closed.get());
        if (other->x == node->x && other->y == node->y) {
            return false;
        }
    }
    return true;
}
