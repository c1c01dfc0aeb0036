# Reads Google Benchmark's JSON (median aggregates) and prints a table of
# library time, baseline time, their ratio, and the cost per name. With
# -v width=w it reads the UTF-16 sort (library_sort_w, baseline_sort_w).
/"name":/ {
    name = $0; sub(/.*"name": "/, "", name); sub(/".*/, "", name); sub(/_median$/, "", name)
}
/"aggregate_name": "median"/ { median = 1 }
/"real_time":/ && median {
    t = $0; sub(/.*"real_time": /, "", t); sub(/,.*/, "", t)
    split(name, parts, "/")
    key = parts[2] "/" parts[3]
    suffix = width == "w" ? "_w" : ""
    if (parts[1] == "library_sort" suffix) lib[key] = t
    else if (parts[1] == "baseline_sort" suffix) base[key] = t
    keys[key] = 1
    median = 0
}
END {
    print "| names | order | library (ms) | baseline (ms) | ratio | library ns per name |"
    print "|---:|---|---:|---:|---:|---:|"
    n = split("1000/0 1000/1 10000/0 10000/1 100000/0 100000/1 1000000/0 1000000/1", order, " ")
    for (i = 1; i <= n; i++) {
        k = order[i]
        if (!(k in lib)) continue
        split(k, p, "/")
        printf "| %d | %s | %.3f | %.3f | %.2f | %.0f |\n", p[1], p[2] ? "descending" : "ascending", lib[k], base[k], lib[k] / base[k], lib[k] * 1e6 / p[1]
    }
}
