-- Reading globals through five nested scopes.
Gold = 3
Silver = 4
local sum = 0
do
  local a = 1
  do
    local b = 2
    do
      local c = 3
      do
        local d = 4
        do
          local e = 5
          for i = 1, 100000 do
            sum = sum + Gold + Silver
          end
        end
      end
    end
  end
end
result = sum
