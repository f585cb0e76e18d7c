// Which way a walking enemy walks.
#pragma once

enum class EnemyMoveDirection : int { None = 0, Left = 1, Right = 2 };
