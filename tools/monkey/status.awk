# Reads the host's status.txt lines ("<frame> <scene> L|I C|-", or
# "<frame> -" for a frame the title did not run) and prints
#   <longest locked stretch, s> <its scene> <its first frame> <scenes...>
# The stretch counts frames with input locked outside cut-scenes; a frame the
# title did not run (suspended) neither counts nor ends it. Scenes are listed
# in the order first seen. fps: frames a second of game time.
NF == 4 {
    if (!($2 in seen)) { seen[$2] = 1; order = order " " $2 }
    if ($3 == "L" && $4 == "-") {
        if (run == 0) { runStart = $1; runScene = $2 }
        ++run
        if (run > longest) { longest = run; where = runScene; from = runStart }
    } else
        run = 0
}
END { printf "%.1f %d %d%s\n", longest / fps, where + 0, from + 0, order }
